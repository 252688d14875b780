#!/usr/bin/python3
# Makes an .xls of 65,535 patient rows (the most a sheet of that format holds) for
# `bench_import berkas <file>`. Debian: python3-xlwt.   /usr/bin/python3 buat_xls_besar.py out.xls
import datetime
import sys
import xlwt

HEADER = ["Kode", "Nama", "Alamat", "Alergi", "Umur", "Kelamin", "LahirTempat", "LahirTanggal",
          "Telpon", "Pekerjaan", "StatusNikah", "GolonganDarah", "keterangan", "TanggalRegistrasi",
          "BiayaRegistrasi"]
DATE = xlwt.easyxf(num_format_str="DD/MM/YYYY")

wb = xlwt.Workbook()
ws = wb.add_sheet("Pasien")
for c, name in enumerate(HEADER):
    ws.write(0, c, name)
for r in range(1, 65535):
    day = datetime.date(1950, 1, 1) + datetime.timedelta(days=r % 20000)
    row = ["PSN%07d" % r, "Pasien %d" % r, "Jl. Mawar %d" % r, "Debu", 30 + r % 50, "LP"[r % 2], "Bandung",
           day, "0812%07d" % r, "Guru", "Menikah", "O", "catatan %d" % r, day, 25000]
    for c, v in enumerate(row):
        if isinstance(v, datetime.date):
            ws.write(r, c, v, DATE)
        else:
            ws.write(r, c, v)
wb.save(sys.argv[1] if len(sys.argv) > 1 else "pasien-65535.xls")
