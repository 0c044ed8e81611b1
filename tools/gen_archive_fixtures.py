#!/usr/bin/env python3
"""Writes archives byte by byte from the published layouts, for the formats
no packaged archiver writes.

  gen_archive_fixtures.py OUT_DIR
      the test fixtures: ZOO, DWC, LBR, MD and LZS archives and the rare ARC
      and PAK header types that arc 5.21 does not write (old type-1 headers,
      PAK subdirectories and information headers)
  gen_archive_fixtures.py pack KIND ARCHIVE NAME...
      an archive of kind zoo, dwc, lbr, md, lzs or pak holding the files
      NAME... of the current folder, stored (not compressed), with their
      modification times (local time, so set TZ); a NAME with a folder part
      goes into a PAK subdirectory. Prints one line per member as the archive
      records it: name, a tab, the uncompressed size.
  gen_archive_fixtures.py arj-times ARCHIVE YYYY-MM-DD HH:MM:SS
      fixes what arj writes from the clock and the inode change time: the
      archive's creation and modification stamps become the one given, each
      member's access and creation stamps its modification stamp, the
      garble modifier byte of each header 0; the header checksums are
      computed again."""

import datetime
import os
import struct
import sys
import zlib


def dos_date(year, month, day):
    return ((year - 1980) << 9) | (month << 5) | day


def dos_time(hour, minute, second):
    return (hour << 11) | (minute << 5) | (second // 2)


def zero_padded(name, width):
    raw = name.encode('latin-1')
    return raw[:width - 1].ljust(width, b'\0')


# --- ARC and PAK -----------------------------------------------------------

def arc_member(name, data, date, time, kind=2, crc=0):
    header = bytes([0x1A, kind]) + zero_padded(name, 13)
    header += struct.pack('<IHHH', len(data), date, time, crc)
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

def lzh_level0(name, method, data, original_size, date, time, crc=0):
    body = method.encode() + struct.pack('<IIHHBB', len(data), original_size, time, date, 0x20, 0)
    body += bytes([len(name)]) + name.encode('latin-1') + struct.pack('<H', crc)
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
              deleted=0, long_name=None, method=1, crc=0):
    variable = b''
    if long_name is not None:
        long_raw = long_name.encode('latin-1') + b'\0'
        variable = bytes([len(long_raw), 0]) + long_raw + struct.pack('<H', 0) + b'\0\0\0' + b'\0' + struct.pack('<H', 0)
    fixed = struct.pack('<IBBIIHHHIIBBBBIH', ZOO_TAG, 2 if long_name else 1, method, next_at, data_at,
                        date, time, crc, org_size, size_now, 2, 0, deleted, 0, 0, 0)
    fixed += zero_padded(name, 13) + struct.pack('<HBH', len(variable), 0x7F, 0)
    assert len(fixed) == 56
    return fixed + variable


def zoo_archive(members):
    """The archive header, one directory entry before each member's data,
    the end entry. A member is a dict with name, data, org_size, date, time
    and optionally deleted, long_name, method and crc."""
    header = b'ZOO 2.10 Archive.\x1a\0\0' + struct.pack('<IIIBB', ZOO_TAG, 34, (-34) & 0xFFFFFFFF, 2, 0)
    out = bytearray(header)
    for member in members:
        entry_at = len(out)
        entry_length = len(zoo_entry(0, 0, member['name'], 0, 0, 0, 0, long_name=member.get('long_name')))
        data_at = entry_at + entry_length
        next_at = data_at + len(member['data'])
        out += zoo_entry(next_at, data_at, member['name'], len(member['data']), member['org_size'],
                         member['date'], member['time'], member.get('deleted', 0), member.get('long_name'),
                         member.get('method', 1), member.get('crc', 0))
        out += member['data']
    out += zoo_entry(0, 0, '', 0, 0, 0, 0)
    return bytes(out)


def zoo_members():
    """NOTES.TXT, a deleted OLD.TXT, a member with a long name, the end."""
    members = [
        dict(name='NOTES.TXT', data=b'zoo notes\n', date=dos_date(1993, 7, 14), time=dos_time(9, 30, 0)),
        dict(name='OLD.TXT', data=b'old\n', date=dos_date(1993, 7, 15), time=dos_time(9, 31, 0), deleted=1),
        dict(name='longname.txt', data=b'long named member\n', date=dos_date(1993, 7, 16),
             time=dos_time(9, 32, 2), long_name='a_very_long_member_name.text'),
    ]
    for member in members:
        member['org_size'] = len(member['data']) * 2
    return zoo_archive(members)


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


# --- Packing real files ------------------------------------------------------

def crc16(data):
    """The CRC-16 that ARC, LZH and ZOO store (polynomial 0xA001, reflected)."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def file_member(name):
    """A file of the current folder as a member: its name, bytes and stamp."""
    with open(name, 'rb') as f:
        data = f.read()
    stamp = datetime.datetime.fromtimestamp(os.stat(name).st_mtime)
    return dict(name=name, data=data, stamp=stamp,
                date=dos_date(stamp.year, stamp.month, stamp.day),
                time=dos_time(stamp.hour, stamp.minute, stamp.second))


def short_name(name):
    """An 8.3 form of a name: the first 8 characters of the base and the
    first 3 of the extension."""
    base, _, ext = name.rpartition('.') if '.' in name else (name, '', '')
    return base[:8] + ('.' + ext[:3] if ext else '')


def pack_zoo(members):
    for m in members:
        if short_name(m['name']) != m['name']:
            m['long_name'] = m['name']
            m['name'] = short_name(m['name'])
        m.update(org_size=len(m['data']), method=0, crc=crc16(m['data']))
    listing = [(m.get('long_name', m['name']), len(m['data'])) for m in members]
    return zoo_archive(members), listing


def pack_dwc(members):
    for m in members:
        m['size'] = len(m['data'])
    return dwc_archive(members), [(m['name'], m['size']) for m in members]


def pack_lbr(members):
    """The directory in as many sectors as the entries need, then each member
    padded with ^Z to whole 128-byte sectors."""
    sectors = lambda size: (size + 127) // 128
    directory_sectors = (len(members) + 1 + 3) // 4
    entries, body, listing = [], b'', []
    index = directory_sectors
    for m in members:
        base, _, ext = m['name'].partition('.')
        if len(base) > 8 or len(ext) > 3:
            sys.exit('gen_archive_fixtures: a library holds 8.3 names only: ' + m['name'])
        length = sectors(len(m['data']))
        stamp = m['stamp']
        entries.append(lbr_entry(0, base.upper(), ext.upper(), index, length,
                                 lbr_days(stamp.year, stamp.month, stamp.day), m['time']))
        body += m['data'].ljust(length * 128, b'\x1a')
        listing.append((m['name'].upper(), length * 128))
        index += length
    entries.insert(0, lbr_entry(0, '', '', 0, directory_sectors, 0, 0))
    entries += [lbr_entry(0xFF, '', '', 0, 0, 0, 0)] * (directory_sectors * 4 - len(entries))
    return b''.join(entries) + body, listing


def pack_md(members):
    out = b''.join(md_member(m['name'], m['data'], len(m['data']), m['date'], m['time']) for m in members)
    return out, [(m['name'], len(m['data'])) for m in members]


def pack_lzs(members):
    """Stored members (method -lz4-) with level-0 headers, then the end byte."""
    out = b''.join(lzh_level0(m['name'], '-lz4-', m['data'], len(m['data']), m['date'], m['time'],
                              crc16(m['data'])) for m in members)
    return out + b'\x00', [(m['name'], len(m['data'])) for m in members]


def pack_pak(members):
    """Stored members (type 2); those in a folder go between a subdirectory
    header and its end, one folder level deep."""
    out, listing, folder = b'', [], ''
    for m in members:
        parent, _, name = m['name'].rpartition('/')
        if parent != folder:
            if folder:
                out += b'\x1a\x1f'
            if parent:
                out += pak_subdirectory(parent)
            folder = parent
        out += arc_member(name, m['data'], m['date'], m['time'], crc=crc16(m['data']))
        listing.append((name, len(m['data'])))
    if folder:
        out += b'\x1a\x1f'
    return out + b'\x1a\x00', listing


PACKERS = {'zoo': pack_zoo, 'dwc': pack_dwc, 'lbr': pack_lbr, 'md': pack_md,
           'lzs': pack_lzs, 'pak': pack_pak}


def pack(kind, archive, names):
    data, listing = PACKERS[kind]([file_member(name) for name in names])
    with open(archive, 'wb') as f:
        f.write(data)
    for name, size in listing:
        print('%s\t%d' % (name, size))


# --- ARJ stamps ----------------------------------------------------------------

def arj_times(archive, stamp):
    """Walks the headers of an arj archive: the main header, then per member
    a header, its extended headers and its data, until a header of size 0."""
    dos_stamp = (dos_date(stamp.year, stamp.month, stamp.day) << 16) | dos_time(stamp.hour, stamp.minute, stamp.second)
    with open(archive, 'rb') as f:
        out = bytearray(f.read())
    position, main = 0, True
    while True:
        if out[position:position + 2] != b'\x60\xea':
            sys.exit('arj-times: no header at %d in %s' % (position, archive))
        size = struct.unpack_from('<H', out, position + 2)[0]
        if size == 0:
            break
        header = position + 4
        out[header + 7] = 0  # the garble modifier, taken from the clock
        if main:
            struct.pack_into('<II', out, header + 8, dos_stamp, dos_stamp)
        elif out[header] >= 42:
            modified = out[header + 8:header + 12]
            out[header + 34:header + 38] = modified
            out[header + 38:header + 42] = modified
        struct.pack_into('<I', out, header + size, zlib.crc32(out[header:header + size]))
        position = header + size + 4
        while True:
            extended = struct.unpack_from('<H', out, position)[0]
            position += 2
            if extended == 0:
                break
            position += extended + 4
        if not main:
            position += struct.unpack_from('<I', out, header + 12)[0]
        main = False
    with open(archive, 'wb') as f:
        f.write(out)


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
    if len(sys.argv) >= 4 and sys.argv[1] == 'pack' and sys.argv[2] in PACKERS:
        pack(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) == 5 and sys.argv[1] == 'arj-times':
        arj_times(sys.argv[2], datetime.datetime.fromisoformat(sys.argv[3] + ' ' + sys.argv[4]))
    elif len(sys.argv) == 2:
        out_dir = sys.argv[1]
        os.makedirs(out_dir, exist_ok=True)
        for name, build in FIXTURES.items():
            with open(os.path.join(out_dir, name), 'wb') as f:
                f.write(build())
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
