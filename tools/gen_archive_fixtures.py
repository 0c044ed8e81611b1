#!/usr/bin/env python3
"""Writes the archive fixtures for which no archiver is packaged (ZOO, DWC,
LBR, MD, LZS) and the rare ARC and PAK header types that arc 5.21 does not
write (old type-1 headers, PAK subdirectories and information headers), byte
by byte from the published layouts. Usage: gen_archive_fixtures.py OUT_DIR"""

import os
import struct
import sys


def dos_date(year, month, day):
    return ((year - 1980) << 9) | (month << 5) | day


def dos_time(hour, minute, second):
    return (hour << 11) | (minute << 5) | (second // 2)


def zero_padded(name, width):
    raw = name.encode('latin-1')
    return raw[:width - 1].ljust(width, b'\0')


# --- ARC and PAK -----------------------------------------------------------

def arc_member(name, data, date, time, kind=2):
    header = bytes([0x1A, kind]) + zero_padded(name, 13)
    header += struct.pack('<IHHH', len(data), date, time, 0)
    if kind != 1:
        header += struct.pack('<I', len(data))
    return header + data


def arc_old_type1():
    """Two members with the old 25-byte type-1 header, then the end."""
    return (arc_member('FIRST.TXT', b'old style one\r\n', dos_date(1985, 6, 1),
                       dos_time(10, 20, 30), kind=1) +
            arc_member('SECOND.TXT', b'second\r\n', dos_date(1985, 6, 2),
                       dos_time(11, 0, 0), kind=1) + b'\x1a\x00')


def pak_subdirectory(name):
    return bytes([0x1A, 30]) + zero_padded(name, 13) + struct.pack(
        '<IHHHI', 0, dos_date(1990, 1, 1), 0, 0, 0)


def pak_subdirs():
    """TOP.TXT, a subdirectory DOCS holding INNER.TXT, then LAST.TXT; an
    information header (type 20) before the end is passed over."""
    stamp = (dos_date(1991, 2, 3), dos_time(4, 5, 6))
    info = bytes([0x1A, 20]) + zero_padded('', 13) + struct.pack('<IHHHI', 5, 0, 0, 0, 5) + b'note!'
    return (arc_member('TOP.TXT', b'top\r\n', *stamp) + pak_subdirectory('DOCS') +
            arc_member('INNER.TXT', b'inner file\r\n', *stamp) + b'\x1a\x1f' +
            arc_member('LAST.TXT', b'last\r\n', *stamp) + info + b'\x1a\x00')


def pak_deep():
    """21 nested subdirectories, a member inside each level."""
    out = b''
    for level in range(1, 22):
        out += pak_subdirectory('D%02d' % level)
        out += arc_member('F%02d.TXT' % level, b'level %d\r\n' % level,
                          dos_date(1992, 3, level), dos_time(12, 0, 0))
    return out + b'\x1a\x1f' * 21 + b'\x1a\x00'


# --- LZS -------------------------------------------------------------------

def lzh_level0(name, method, data, original_size, date, time):
    body = method.encode() + struct.pack('<IIHHBB', len(data), original_size, time, date, 0x20, 0)
    body += bytes([len(name)]) + name.encode('latin-1') + struct.pack('<H', 0)
    checksum = sum(body) & 0xFF
    return bytes([len(body), checksum]) + body + data


def lzs_methods():
    """Members packed with the LZS archivers' methods, then the end byte."""
    stamp = (dos_date(1989, 11, 30), dos_time(23, 59, 58))
    return (lzh_level0('PLAIN.TXT', '-lz4-', b'stored text\r\n', 13, *stamp) +
            lzh_level0('PACKED.TXT', '-lz5-', b'\x00' * 40, 100, *stamp) +
            lzh_level0('SMALL.TXT', '-lzs-', b'\x01' * 20, 64, *stamp) + b'\x00')


# --- ZOO -------------------------------------------------------------------

ZOO_TAG = 0xFDC4A7DC


def zoo_entry(next_at, data_at, name, size_now, org_size, date, time,
              deleted=0, long_name=None):
    variable = b''
    if long_name is not None:
        long_raw = long_name.encode('latin-1') + b'\0'
        variable = bytes([len(long_raw), 0]) + long_raw + struct.pack('<H', 0) + b'\0\0\0' + b'\0' + struct.pack('<H', 0)
    fixed = struct.pack('<IBBIIHHHIIBBBBIH', ZOO_TAG, 2 if long_name else 1, 1, next_at, data_at,
                        date, time, 0, org_size, size_now, 2, 0, deleted, 0, 0, 0)
    fixed += zero_padded(name, 13) + struct.pack('<HBH', len(variable), 0x7F, 0)
    assert len(fixed) == 56
    return fixed + variable


def zoo_members():
    """NOTES.TXT, a deleted OLD.TXT, a member with a long name, the end."""
    header = b'ZOO 2.10 Archive.\x1a\0\0' + struct.pack('<IIIBB', ZOO_TAG, 34, (-34) & 0xFFFFFFFF, 2, 0)
    members = [
        dict(name='NOTES.TXT', data=b'zoo notes\n', date=dos_date(1993, 7, 14), time=dos_time(9, 30, 0)),
        dict(name='OLD.TXT', data=b'old\n', date=dos_date(1993, 7, 15), time=dos_time(9, 31, 0), deleted=1),
        dict(name='longname.txt', data=b'long named member\n', date=dos_date(1993, 7, 16),
             time=dos_time(9, 32, 2), long_name='a_very_long_member_name.text'),
    ]
    out = bytearray(header)
    for member in members:
        entry_at = len(out)
        entry_length = len(zoo_entry(0, 0, member['name'], 0, 0, 0, 0, long_name=member.get('long_name')))
        data_at = entry_at + entry_length
        next_at = data_at + len(member['data'])
        out += zoo_entry(next_at, data_at, member['name'], len(member['data']), len(member['data']) * 2,
                         member['date'], member['time'], member.get('deleted', 0), member.get('long_name'))
        out += member['data']
    out += zoo_entry(0, 0, '', 0, 0, 0, 0)
    return bytes(out)


# --- DWC -------------------------------------------------------------------

def dwc_archive(members, count=None):
    """Member data, the directory of 34-byte entries, the 27-byte trailer."""
    data = b''.join(m['data'] for m in members)
    directory = b''
    for m in members:
        stamp = (m['date'] << 16) | m['time']
        directory += zero_padded(m['name'], 13) + struct.pack('<III', m['size'], stamp, len(m['data']))
        directory += b'\0' * 9
    entries = len(members) if count is None else count
    trailer = struct.pack('<HB', 27, 34) + zero_padded('', 13) + struct.pack('<II', 0, entries) + b'DWC'
    assert len(trailer) == 27
    return data + directory + trailer


def dwc_members():
    return dwc_archive([
        dict(name='ALPHA.DOC', data=b'a' * 30, size=120, date=dos_date(1988, 2, 29), time=dos_time(13, 14, 16)),
        dict(name='BETA.EXE', data=b'b' * 50, size=50, date=dos_date(1988, 3, 1), time=dos_time(0, 0, 2)),
    ])


# --- LBR -------------------------------------------------------------------

def lbr_days(year, month, day):
    """Day count with 1 = 1 January 1978."""
    import datetime
    return (datetime.date(year, month, day) - datetime.date(1978, 1, 1)).days + 1


def lbr_entry(status, name, ext, index, length, days, time):
    return (bytes([status]) + name.encode().ljust(8) + ext.encode().ljust(3) +
            struct.pack('<HHHHHHH', index, length, 0, 0, days, 0, time) + b'\0' * 6)


def lbr_members():
    """Two directory sectors (8 entries): the directory, three active members
    (one dated on the last day of February in a leap year, one without an
    extension), a deleted one and empty slots."""
    entries = [
        lbr_entry(0, '', '', 0, 2, 0, 0),
        lbr_entry(0, 'HELLO', 'COM', 2, 1, lbr_days(1984, 2, 29), dos_time(8, 0, 0)),
        lbr_entry(0xFE, 'GONE', 'TXT', 3, 1, lbr_days(1985, 1, 1), 0),
        lbr_entry(0, 'README', '', 3, 2, lbr_days(1987, 12, 31), dos_time(17, 45, 30)),
        lbr_entry(0, 'OLD', 'DOC', 5, 1, lbr_days(1979, 5, 6), 0),
        lbr_entry(0xFF, '', '', 0, 0, 0, 0),
        lbr_entry(0xFF, '', '', 0, 0, 0, 0),
        lbr_entry(0xFF, '', '', 0, 0, 0, 0),
    ]
    directory = b''.join(entries)
    assert len(directory) == 256
    return directory + b'H' * 128 + b'R' * 256 + b'O' * 128


# --- MD --------------------------------------------------------------------

def md_member(name, data, original_size, date, time):
    header = bytearray(42 + len(name))
    header[0:4] = b'MDmd'
    struct.pack_into('<H', header, 6, len(header))
    struct.pack_into('<II', header, 25, original_size, len(data))
    struct.pack_into('<I', header, 35, (date << 16) | time)
    header[41] = len(name)
    header[42:] = name.encode()
    return bytes(header) + data


def md_members():
    """Two members; the last one's header and data are under 120 bytes."""
    return (md_member('FIRST.DAT', b'f' * 200, 400, dos_date(1990, 12, 31), dos_time(12, 0, 0)) +
            md_member('TAIL.TXT', b'tail', 4, dos_date(1991, 1, 1), dos_time(0, 0, 0)))


FIXTURES = {
    'arc_old_type1.arc': arc_old_type1,
    'pak_subdirs.pak': pak_subdirs,
    'pak_deep.pak': pak_deep,
    'lzs_methods.lzs': lzs_methods,
    'zoo_members.zoo': zoo_members,
    'dwc_members.dwc': dwc_members,
    'lbr_members.lbr': lbr_members,
    'md_members.md': md_members,
}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, build in FIXTURES.items():
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(build())


if __name__ == '__main__':
    main()
