#pragma once
// Another program that holds the whole database file (a desk's backup, a copy tool):
// BEGIN EXCLUSIVE on a connection of its own, from tahan() until lepas() or the end of the
// object. The connections this program opens while the object lives wait only `tungguMs`
// for such a file before they fail as busy; make the object before the fixture, so that the
// fixture's connection waits so too.

#include "core/sqlcipherdatabase.h"

namespace kliniva::testing {

class TempDatabase;

class TahanBerkas {
public:
    explicit TahanBerkas(int tungguMs = 300);
    ~TahanBerkas();
    TahanBerkas(const TahanBerkas&) = delete;
    TahanBerkas& operator=(const TahanBerkas&) = delete;

    void tahan(const TempDatabase& db);
    void lepas();

private:
    int semula_;
    core::SqlCipherDatabase lain_;
};

} // namespace kliniva::testing
