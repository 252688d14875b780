#pragma once
// Waiting for a list window's fill: a list shows its first part at once and reads the rest
// in later turns of the event loop, as long as its model says it can fetch more.

#include <QAbstractItemModel>
#include <QList>
#include <QVariantList>

#include <functional>

namespace kliniva::testing {

// Lets the event loop run until `model` has read its last row (at most `batasMs`); false
// when it had not by then.
bool tungguIsi(const QAbstractItemModel* model, int batasMs = 30000);

// Reads a part-at-a-time source (`baca`: at most `batas` rows after `posisi`, each handed on;
// false when complete) to its end, at most 1,000 parts: the first `kolom` values of each row.
// `sesuai` is set false when a part held more than `batas` rows or the source did not end.
using BacaBagianUji = std::function<bool(QVariantList& posisi, int batas,
                                         const std::function<bool(const QVariantList&)>& perBaris)>;
QList<QVariantList> bacaSemuaBagian(const BacaBagianUji& baca, int batas, int kolom, bool& sesuai);

} // namespace kliniva::testing
