#!/usr/bin/env python3
"""Compares what vorninfo lists for each ZIP, ARC/PAK and LZH fixture with the
member list of the archiver's own listing tool (unzip -ZlT, nomarch -lvU,
lhasa v): names (the part after the last separator, cut to 12 characters),
sizes, and the date and time as far as the tool shows them. Run by hand:
check_archive_fixtures.py VORNINFO FIXTURE_DIR"""

import os
import re
import subprocess
import sys


def run(args):
    return subprocess.run(args, capture_output=True, text=True, env=dict(os.environ, TZ='UTC')).stdout


def ours(vorninfo, path):
    rows = []
    for line in run([vorninfo, 'archive', path]).splitlines():
        fields = line.split('\t')
        if len(fields) == 5:
            rows.append(fields)
    return rows


def zip_rows(path):
    rows = []
    for line in run(['unzip', '-ZlT', path]).splitlines():
        m = re.match(r'^\S{10}\s+\S+\s+\S+\s+(\d+)\s+\S+\s+(\d+)\s+\S+\s+(\d{8})\.(\d{6}) (.*)$', line)
        if m:
            usize, csize, day, time, name = m.groups()
            name = name.rsplit('/', 1)[-1][:12]
            rows.append([name, usize, csize, '%s-%s-%s' % (day[:4], day[4:6], day[6:]),
                         '%s:%s:%s' % (time[:2], time[2:4], time[4:])])
    return rows


def arc_rows(path):
    rows = []
    for line in run(['nomarch', '-lvU', path]).splitlines():
        m = re.match(r'^(\S+)\s+\t\d+ \([^)]*\)\t\s*(\d+)\s+(\d+)\s+(\S+) (\d\d:\d\d)', line)
        if m:
            name, csize, usize, day, time = m.groups()
            rows.append([name[:12], usize, csize, day, time])
    return rows


def lzh_rows(path):
    rows = []
    for line in run(['lhasa', 'v', path]).splitlines():
        m = re.match(r'^\[\w+\]\s+(\d+)\s+(\d+)\s.*\d (\S+)$', line)
        if m:
            csize, usize, name = m.groups()
            rows.append([name.rsplit('/', 1)[-1][:12].upper(), usize, csize])
    return rows


def main():
    vorninfo, folder = sys.argv[1], sys.argv[2]
    failures = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        ext = name.rsplit('.', 1)[-1].lower()
        if ext == 'zip':
            theirs, width = zip_rows(path), 5
        elif ext in ('arc', 'pak') and not name.startswith('pak_'):
            theirs, width = arc_rows(path), 5
        elif ext == 'lzh':
            # lhasa does not search past a stub in front; the stub fixture
            # is the level-0 archive behind one.
            inner = 'lzh_level0.lzh' if name == 'lzh_stub.lzh' else name
            theirs, width = lzh_rows(os.path.join(folder, inner)), 3
        else:
            continue
        mine = [row[:width] for row in ours(vorninfo, path)]
        if ext in ('arc', 'pak'):
            mine = [row[:4] + [row[4][:5]] for row in mine]
        if ext == 'lzh':
            mine = [[row[0].upper()] + row[1:] for row in mine]
        status = 'ok' if mine == theirs else 'DIFFERENT'
        failures += status != 'ok'
        print('%-28s %-9s %d members' % (name, status, len(mine)))
        if status != 'ok':
            print('  ours:  ', mine)
            print('  theirs:', theirs)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
