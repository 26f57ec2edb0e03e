#!/usr/bin/env python3
"""Lists a compound file with the independent olefile reader, refusing any defect.

Prints one line per element: "storage<TAB>path" or "stream<TAB>path<TAB>hex bytes",
where path joins the names from the root with '/', and "clsid<TAB>path<TAB>class id"
for the root (path "") and every storage that has a class id. Exits non-zero on any
problem.
"""
import sys

import olefile

with olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT) as ole:
    if ole.root.clsid:
        print("clsid\t\t" + ole.root.clsid)
    for entry in ole.listdir(streams=True, storages=True):
        path = "/".join(entry)
        kind = ole.get_type(entry)
        if kind == olefile.STGTY_STORAGE:
            print("storage\t" + path)
            clsid = ole.getclsid(entry)
            if clsid:
                print("clsid\t" + path + "\t" + clsid)
        elif kind == olefile.STGTY_STREAM:
            print("stream\t" + path + "\t" + ole.openstream(entry).read().hex())
        else:
            sys.exit("unexpected entry type %d for %s" % (kind, path))
