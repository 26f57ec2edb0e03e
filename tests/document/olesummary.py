#!/usr/bin/env python3
"""Prints a compound file's summary information as the independent olefile reader sees it.

One line per property: "name<TAB>value" for the author, last saved by, revision number,
application name, page count and word count. Exits non-zero on any problem.
"""
import sys

import olefile

with olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT) as ole:
    meta = ole.get_metadata()
    for name in ("author", "last_saved_by", "revision_number", "creating_application", "num_pages", "num_words"):
        value = getattr(meta, name)
        if isinstance(value, bytes):
            value = value.decode("utf-8")
        print("%s\t%s" % (name, value))
