#pragma once
// Waiting for a list window's fill: a list shows its first part at once and reads the rest
// in later turns of the event loop, as long as its model says it can fetch more.

#include <QAbstractItemModel>

namespace kliniva::testing {

// Lets the event loop run until `model` has read its last row (at most `batasMs`); false
// when it had not by then.
bool tungguIsi(const QAbstractItemModel* model, int batasMs = 30000);

} // namespace kliniva::testing
