"""What every shipped Quorvane.exe must carry, shared by the check of the
windows build and the check of the release package."""

import os

from pe_file import PeFile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The string tables, UTF-16, in the interface's two languages, and what
# each says of the program in its own words.
STRING_TABLES = {
    "080404B0": (0x0804, "Quorvane - 游戏鼠标助手"),  # Chinese (PRC)
    "040904B0": (0x0409, "Quorvane Mouse Helper"),  # English (United States)
}


def expected_version():
    """The version CMake took from project(... VERSION ...), as "1.2.3"."""
    version = os.environ.get("QUORVANE_VERSION")
    if not version:
        raise AssertionError("QUORVANE_VERSION is not set (the tests get it from CMake)")
    return version


def version_numbers(version):
    numbers = [int(n) for n in version.split(".")]
    return tuple((numbers + [0, 0, 0, 0])[:4])


def check_program(test, data, version):
    """Version resource, no link time, no symbol table."""
    pe = PeFile(data)
    with test.subTest("link time stamp"):
        # A time in the header would make every build differ.
        test.assertEqual(pe.timestamp, 0)
    with test.subTest("symbol table"):
        test.assertEqual((pe.symbol_table, pe.symbol_count), (0, 0), "the exe is not stripped")
    info = pe.version_info()
    test.assertIsNotNone(info, "the exe has no version resource")
    test.assertEqual(info.file_version, version_numbers(version))
    test.assertEqual(info.product_version, version_numbers(version))
    for table, (language, description) in STRING_TABLES.items():
        with test.subTest(table=table):
            test.assertIn((language, 1200), info.translations)
            strings = info.strings.get(table)
            test.assertIsNotNone(strings, "no string table %s: %s" % (table, sorted(info.strings)))
            expected = {
                "ProductName": "Quorvane",
                "OriginalFilename": "Quorvane.exe",
                "FileVersion": version,
                "ProductVersion": version,
                "FileDescription": description,
                "LegalCopyright": "Copyright (c) 2026 the Quorvane developers. MIT License.",
            }
            for name, text in expected.items():
                with test.subTest(string=name):
                    test.assertEqual(strings.get(name), text)
