#!/usr/bin/python3
# Makes pasien-rumus.xls (as "MS Excel 97") and pasien-rumus.xlsx: the same two sheets typed
# into LibreOffice Calc through its UNO bridge and saved by it. Debian: libreoffice-calc,
# python3-uno.
# Run from this folder:  /usr/bin/python3 buat_rumus.py
# The files are committed; the tests do not run this script.
import datetime
import os
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

HEADER = ["Kode", "Nama", "Alamat", "Alergi", "Umur", "Kelamin", "LahirTempat", "LahirTanggal",
          "Telpon", "Pekerjaan", "StatusNikah", "GolonganDarah", "keterangan", "TanggalRegistrasi",
          "BiayaRegistrasi"]
COL = {name: i for i, name in enumerate(HEADER)}


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def serial(d):
    # Calc counts days from 30 December 1899.
    base = datetime.datetime(1899, 12, 30)
    if not isinstance(d, datetime.datetime):
        d = datetime.datetime(d.year, d.month, d.day)
    return (d - base).total_seconds() / 86400.0


# Each row: column name -> ("f", formula) | ("s", text) | ("n", number) | ("d", date) |
# ("dt", date-time) | ("t", time of day as a fraction of a day)
ROWS = [
    {"Kode": ("f", '="00"&"44444"'), "Nama": ("s", "Kode dari rumus"), "keterangan": ("f", "=1+1"),
     "BiayaRegistrasi": ("f", "=1+2"), "LahirTanggal": ("d", datetime.date(1990, 3, 1)),
     "TanggalRegistrasi": ("dt", datetime.datetime(2024, 2, 29, 8, 15, 0))},
    {"Kode": ("s", "PSN-0003"), "Nama": ("f", '=UPPER("budi santoso")'), "Alergi": ("f", "=1>0"),
     "Umur": ("f", "=2*3.5"), "Kelamin": ("f", "=1<0"), "LahirTanggal": ("f", "=DATE(1985;7;17)"),
     "keterangan": ("f", "=1/0"), "Telpon": ("s", "0812"), "BiayaRegistrasi": ("n", 12500.5)},
    {"Kode": ("s", "PSN-0004"), "Nama": ("s", "Galat lain"), "Alamat": ("f", "=NA()"),
     "Alergi": ("f", "=SQRT(-1)"), "Umur": ("f", '="a"+1'), "Kelamin": ("f", "=TIDAKADA()"),
     "LahirTempat": ("f", "=#REF!"), "keterangan": ("f", '=""')},
    {"Kode": ("s", "PSN-0005"), "Nama": ("s", "Tanggal awal"), "LahirTanggal": ("d", datetime.date(1900, 1, 1)),
     "TanggalRegistrasi": ("d", datetime.date(1900, 2, 28))},
    {"Kode": ("s", "PSN-0006"), "LahirTanggal": ("d", datetime.date(1900, 2, 28)),
     "TanggalRegistrasi": ("d", datetime.date(1900, 3, 1))},
    {"Kode": ("s", "PSN-0007"), "LahirTanggal": ("d", datetime.date(1900, 3, 1)), "Pekerjaan": ("t", 8.5 / 24)},
    {"Kode": ("f", "=1/0"), "Nama": ("s", "Kode galat")},
    {"Kode": ("f", '=""'), "Nama": ("s", "Kode kosong")},
    {"Kode": ("s", "PSN-0010"), "Nama": ("f", '=REPT("panjang ";1200)'),
     "Alamat": ("s", "Jl. \u0100\u6f22 " * 700), "keterangan": ("s", "Ma'ruf \u2014 \u0100 \u6f22")},
    {"Kode": ("s", "PSN-0011"), "Nama": ("f", "=$Lain.A1"), "Umur": ("f", "=$Lain.A2*2")},
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    profile = tempfile.mkdtemp(prefix="buat-rumus-")
    pipe = "buat_rumus_%d" % os.getpid()
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore", "--nologo",
                               "-env:UserInstallation=file://" + profile,
                               "--accept=pipe,name=%s;urp;" % pipe])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    ctx = None
    for _ in range(300):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            time.sleep(1)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    sheets = doc.Sheets
    sheets.getByIndex(0).Name = "Pasien"
    sheets.insertNewByName("Lain", 1)
    lain = sheets.getByName("Lain")
    lain.getCellByPosition(0, 0).setString("dari sheet lain")
    lain.getCellByPosition(0, 1).setValue(123)

    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    formats = doc.NumberFormats

    def fmt(code):
        key = formats.queryKey(code, locale, False)
        return key if key >= 0 else formats.addNew(code, locale)

    date, datetime_, time_ = fmt("DD/MM/YYYY"), fmt("DD/MM/YYYY HH:MM:SS"), fmt("HH:MM")
    ws = sheets.getByName("Pasien")
    for c, name in enumerate(HEADER):
        ws.getCellByPosition(c, 0).setString(name)
    for r, row in enumerate(ROWS, start=1):
        for name, (kind, value) in row.items():
            cell = ws.getCellByPosition(COL[name], r)
            if kind == "f":
                cell.setFormula(value)
                if name == "LahirTanggal":
                    cell.NumberFormat = date
            elif kind == "s":
                cell.setString(value)
            elif kind == "n":
                cell.setValue(value)
            elif kind == "t":
                cell.setValue(value)
                cell.NumberFormat = time_
            else:
                cell.setValue(serial(value))
                cell.NumberFormat = date if kind == "d" else datetime_
    doc.calculateAll()
    for name, flt in (("pasien-rumus.xls", "MS Excel 97"), ("pasien-rumus.xlsx", "Calc MS Excel 2007 XML")):
        doc.storeToURL(uno.systemPathToFileUrl(os.path.join(here, name)), (prop("FilterName", flt),))
    doc.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass
    office.wait(60)


main()
