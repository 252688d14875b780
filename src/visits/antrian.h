#pragma once
// Queue helpers of the registration desk: the day's queue number and the rows of today's
// queue.

#include "stores/antrian.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class QObject;

namespace kliniva::visits {

// Draws the next queue number of `hari` (the date as "yyyyMMdd", "-" and the day's count
// in four digits) from the queue's per-day counter; the counter is read, advanced and
// written in one transaction. Shows nothing. A counter that cannot be drawn reaches the
// caller as core::DatabaseError (on a server NomorTerkunci, visits/nomor.h, when another
// desk held the counter past the wait), and nothing is to be queued: a number made up
// then may have been issued already, and the queue has no key to refuse it twice.
QString ambilNomorAntrian(const QDate& hari);

// One row of today's queue, as the lists show it.
using BarisAntrian = stores::antrian::Ringkas;

// Today's rows with the status "belum" (waiting) or "sudah" (called), earliest queued
// first. A failed read gives no rows and is told to the operator as core/gagalbaca.h says,
// `jendela` being the window.
QVector<BarisAntrian> bacaAntrian(const QDate& hari, const QString& status, QObject* jendela);

// Appends a waiting row. Throws core::DatabaseError when the row is refused.
// The address is cut to the 250 characters that its column holds.
void simpanAntrian(const QDate& hari, const QDateTime& waktu, const QString& nomorRegistrasi,
                   const QString& nomorRekamMedis, const QString& nama, const QString& alamat);

// Marks the first of today's waiting rows with this number (earliest queued) as called
// and returns it; false when no such row is waiting. Throws core::DatabaseError when the
// mark cannot be written.
bool panggilAntrian(const QDate& hari, const QString& nomorRegistrasi, BarisAntrian* dipanggil);

// Deletes one row with this number, whatever its day and status. Returns false when no
// row had it. Throws core::DatabaseError when the deletion fails.
bool hapusAntrian(const QString& nomorRegistrasi);

// Cells of a queue row in the lists: "ANTRI", "REG", "NRM", "NAMA", "ALAMAT".
QStringList selAntrian(const BarisAntrian& b);

} // namespace kliniva::visits
