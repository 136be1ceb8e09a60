"""What every shipped Quorvane.exe must carry, shared by the check of the
windows build and the check of the release package."""

import os

from pe_file import PeFile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Chinese (PRC), UTF-16: the main window's language.
STRING_TABLE = "080404B0"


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
    test.assertIn((0x0804, 1200), info.translations)
    strings = info.strings.get(STRING_TABLE)
    test.assertIsNotNone(strings, "no string table %s: %s" % (STRING_TABLE, sorted(info.strings)))
    expected = {
        "ProductName": "Quorvane",
        "OriginalFilename": "Quorvane.exe",
        "FileVersion": version,
        "ProductVersion": version,
        "FileDescription": "Quorvane - 游戏鼠标助手",
        "LegalCopyright": "Copyright (c) 2026 the Quorvane developers. MIT License.",
    }
    for name, text in expected.items():
        with test.subTest(string=name):
            test.assertEqual(strings.get(name), text)
