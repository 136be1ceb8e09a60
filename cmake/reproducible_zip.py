"""Rewrites a zip so that its bytes depend only on what it holds and on one
time stamp: entries sorted by name, every entry dated at the given time,
permissions 755 for folders and programs and 644 for the rest, no extra
fields (libarchive writes owner ids and access times there).

    python3 reproducible_zip.py PACKAGE.zip SECONDS_SINCE_1970
"""

import os
import sys
import time
import zipfile

UNIX = 3  # "made by" system: Unix, so unzip on Linux keeps the modes
DOS_DIRECTORY = 0x10


def dos_time(epoch):
    """Zip entry times are local times without a zone: write UTC, so the
    machine's zone does not show in the bytes. Zip cannot go before 1980."""
    return max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))


def rewrite(path, epoch):
    with zipfile.ZipFile(path) as source:
        entries = [(info.filename, info.is_dir(), (info.external_attr >> 16) & 0o111,
                    b"" if info.is_dir() else source.read(info)) for info in source.infolist()]
    when = dos_time(epoch)
    temporary = path + ".tmp"
    with zipfile.ZipFile(temporary, "w") as target:
        for name, is_dir, exec_bits, data in sorted(entries):
            info = zipfile.ZipInfo(name, when)
            info.create_system = UNIX
            if is_dir:
                info.external_attr = (0o40755 << 16) | DOS_DIRECTORY
                info.compress_type = zipfile.ZIP_STORED
            else:
                info.external_attr = (0o100755 if exec_bits else 0o100644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rewrite(sys.argv[1], int(sys.argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
