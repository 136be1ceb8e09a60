"""Reads what the release checks need from a Windows PE file: the link time
stamp, whether a symbol table is left, and the version resource (the
numbers and texts Explorer shows in the file's properties)."""

import struct

RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a PE file: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file: no PE signature")
        (self.machine, sections, self.timestamp, self.symbol_table, self.symbol_count, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + {0x10B: 96, 0x20B: 112}[magic]
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.resource_rva, self.resource_size = (struct.unpack_from("<II", data, directories + 8 * 2)
                                                 if count > 2 else (0, 0))
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name = data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
            virtual_size, rva, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((name, rva, max(virtual_size, raw_size), raw_at))

    def offset(self, rva):
        for _, start, size, raw_at in self.sections:
            if start <= rva < start + size:
                return raw_at + rva - start
        raise ValueError("address 0x%x lies in no section" % rva)

    def resources(self, type_id):
        """Every resource of a numeric type: [(name id, language, bytes)]."""
        if not self.resource_rva:
            return []
        base = self.offset(self.resource_rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield ident, target

        found = []
        for ident, target in entries(0):
            if ident != type_id or not target & 0x80000000:
                continue
            for name, name_target in entries(target & 0x7FFFFFFF):
                for language, leaf in entries(name_target & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    at = self.offset(rva)
                    found.append((name, language, self.data[at:at + size]))
        return found

    def version_info(self):
        """The first version resource as a VersionInfo, or None."""
        found = self.resources(RT_VERSION)
        return VersionInfo(found[0][2]) if found else None


def _align(n):
    return (n + 3) & ~3


def _block(data, at):
    """One node of the version resource tree: (key, value bytes, type, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = _align(key_end + 2)
    # Text values count their length in characters, binary ones in bytes.
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_bytes]
    children = []
    child = _align(value_at + value_bytes)
    while child + 6 <= end:
        node = _block(data, child)
        if node[4] <= child:
            break
        children.append(node)
        child = _align(node[4])
    return key, value, kind, children, end


class VersionInfo:
    def __init__(self, data):
        key, value, _, children, _ = _block(data, 0)
        if key != "VS_VERSION_INFO":
            raise ValueError("version resource named %r" % key)
        fields = struct.unpack_from("<13I", value)
        if fields[0] != FIXED_FILE_INFO_SIGNATURE:
            raise ValueError("no fixed file information in the version resource")
        self.file_version = (fields[2] >> 16, fields[2] & 0xFFFF, fields[3] >> 16, fields[3] & 0xFFFF)
        self.product_version = (fields[4] >> 16, fields[4] & 0xFFFF, fields[5] >> 16, fields[5] & 0xFFFF)
        # {"080404B0": {"ProductName": "...", ...}} and the translations.
        self.strings = {}
        self.translations = []
        for child_key, child_value, _, grandchildren, _ in children:
            if child_key == "StringFileInfo":
                for table, _, _, strings, _ in grandchildren:
                    self.strings[table] = {name: text.decode("utf-16-le").rstrip("\0")
                                           for name, text, _, _, _ in strings}
            elif child_key == "VarFileInfo":
                for _, words, _, _, _ in grandchildren:
                    self.translations += [struct.unpack_from("<HH", words, i) for i in range(0, len(words), 4)]
