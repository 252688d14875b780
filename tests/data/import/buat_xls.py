#!/usr/bin/python3
# Makes the .xls fixtures of the workbook reader and import tests (Debian: python3-xlwt).
# Run from this folder:  /usr/bin/python3 buat_xls.py
# The files are committed; the tests do not run this script.
import datetime
import xlwt

HEADER = ["Kode", "Nama", "Alamat", "Alergi", "Umur", "Kelamin", "LahirTempat", "LahirTanggal",
          "Telpon", "Pekerjaan", "StatusNikah", "GolonganDarah", "keterangan", "TanggalRegistrasi",
          "BiayaRegistrasi"]
DATE = xlwt.easyxf(num_format_str="DD/MM/YYYY")
DATETIME = xlwt.easyxf(num_format_str="DD/MM/YYYY HH:MM:SS")


def header(ws):
    for c, name in enumerate(HEADER):
        ws.write(0, c, name)


def serial_as_libreoffice(d):
    # LibreOffice counts days from 30 December 1899 without Excel's 29 February 1900.
    return float((d - datetime.date(1899, 12, 30)).days)


# Patients with texts, numbers, dates and a date-time, as a spreadsheet program saves them.
wb = xlwt.Workbook()
ws = wb.add_sheet("Pasien")
header(ws)
rows = [
    ["PSN0000001", "Siti Aminah", "Jl. Mawar 1", "Debu", 34, "P", "Bandung",
     datetime.date(1990, 3, 1), "0812345", "Guru", "Menikah", "O", "catatan", datetime.datetime(2024, 2, 29, 8, 15, 0), 25000],
    ["PSN0000002", "Budi", "Jl. Melati 2", "", 7.5, "L", "Solo",
     datetime.date(2016, 1, 16), "", "", "", "A", "", datetime.datetime(2025, 12, 31, 23, 59, 59), 12500.5],
    ["PSN0000003", "Ma'ruf \u2014 \u0100", "", "", "", "", "", "", "", "", "", "", "", "", ""],
]
for r, row in enumerate(rows, start=1):
    for c, v in enumerate(row):
        if v == "":
            continue
        if isinstance(v, datetime.datetime):
            ws.write(r, c, v, DATETIME)
        elif isinstance(v, datetime.date):
            ws.write(r, c, v, DATE)
        else:
            ws.write(r, c, v)
wb.save("pasien.xls")

# Birth dates before 1 March 1900 written as LibreOffice writes them.
wb = xlwt.Workbook()
ws = wb.add_sheet("Pasien")
header(ws)
dates = [datetime.date(1890, 5, 1), datetime.date(1900, 1, 1), datetime.date(1900, 2, 28),
         datetime.date(1900, 3, 1), datetime.date(1990, 3, 1)]
for r, d in enumerate(dates, start=1):
    ws.write(r, 0, "L%d" % r)
    ws.write(r, 1, "Lama %d" % r)
    ws.write(r, 7, serial_as_libreoffice(d), DATE)
wb.save("tanggal-lama.xls")

# A text cell holding an empty text (a shared string of length 0), as xlwt (and programs
# built on it) writes an empty text. LibreOffice Calc 7.4 leaves such a cell empty instead.
wb = xlwt.Workbook()
ws = wb.add_sheet("Pasien")
header(ws)
ws.write(1, 0, "PSN0000009")
ws.write(1, 1, "Tanpa Alamat")
ws.row(1).insert_cell(2, xlwt.Cell.StrCell(1, 2, 0x0F, wb.add_str("")))
wb.save("teks-kosong.xls")

# Three sheets of a few bytes each that declare the largest sheet an .xls can have.
wb = xlwt.Workbook()
for s in range(3):
    ws = wb.add_sheet("Jauh%d" % s)
    ws.write(0, 0, "Kode")
    ws.write(65535, 255, "z")
wb.save("dimensi-besar.xls")


# Small workbooks whose workbook stream lies in the compound file's mini stream (as
# programs write files under 4096 bytes of stream; xlwt itself pads the stream past that).
def save_in_mini_stream(wb, path):
    import struct
    stream = wb.get_biff_data()
    assert len(stream) < 4096
    ENDOFCHAIN, FREESECT, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    minis = (len(stream) + 63) // 64
    container = stream + b"\0" * (minis * 64 - len(stream))
    sectors = (len(container) + 511) // 512
    container += b"\0" * (sectors * 512 - len(container))
    fat = [FATSECT, ENDOFCHAIN, ENDOFCHAIN] + [4 + i for i in range(sectors - 1)] + [ENDOFCHAIN]
    fat += [FREESECT] * (128 - len(fat))
    minifat = [i + 1 for i in range(minis - 1)] + [ENDOFCHAIN]
    minifat += [FREESECT] * (128 - len(minifat))

    def entry(name, kind, child, start, size):
        n = (name + "\0").encode("utf-16le") if name else b""
        return (n + b"\0" * (64 - len(n)) + struct.pack("<HBB", len(n), kind, 1)
                + struct.pack("<III", NOSTREAM, NOSTREAM, child) + b"\0" * 16 + b"\0" * 4 + b"\0" * 16
                + struct.pack("<IQ", start, size))

    directory = (entry("Root Entry", 5, 1, 3, minis * 64) + entry("Workbook", 2, NOSTREAM, 0, len(stream))
                 + entry("", 0, NOSTREAM, 0, 0) * 2)
    header = (bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1]) + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 2, 1, ENDOFCHAIN, 0)
              + struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108)
    with open(path, "wb") as f:
        f.write(header + struct.pack("<128I", *fat) + directory + struct.pack("<128I", *minifat) + container)


wb = xlwt.Workbook()
ws = wb.add_sheet("Pasien")
header(ws)
ws.write(1, 0, "PSN0000001")
ws.write(1, 1, "Kecil")
ws.write(1, 7, datetime.date(1990, 3, 1), DATE)
save_in_mini_stream(wb, "pasien-kecil.xls")

wb = xlwt.Workbook()
ws = wb.add_sheet("Jauh")
ws.write(0, 0, "Kode")
ws.write(65535, 255, "z")
save_in_mini_stream(wb, "dimensi-besar-kecil.xls")
