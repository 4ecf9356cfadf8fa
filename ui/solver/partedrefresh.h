#pragma once

// own
#include "texts.h"

// search
#include "search/pegtally.h"
#include "search/recordplay.h"

// Qt
#include <QString>

// Std
#include <cstdint>

namespace vantrel::ui {

// A solver window's refresh, whole or in parts while its search runs: the caption and the count
// of plays, each count label, the search's own texts, then the list's new rows a bounded number
// at a time. Every part costs far less than the whole, and between two parts the events posted
// to the window's thread are handled; a count is shown only once every label shows it.
class PartedRefresh {
public:
    // What the parts show, on the window.
    class Host {
    public:
        virtual void showCaption() = 0;
        virtual void showNumTried(const QString &text) = 0;
        virtual void showPegsLeft(PegsLeftBand pegsLeft, const QString &text) = 0;
        virtual void showSearchTexts() = 0;
        // Announces up to rows new rows to the list; true while more are left.
        virtual bool announceRows(std::int32_t rows) = 0;

    protected:
        ~Host() = default;
    };

    // host and recording must outlive the refresh.
    PartedRefresh(Host &host, const Recording &recording) : host_(host), recording_(recording) {}

    // Every part, from the first.
    void bringUpToDate();
    // The next part of the refresh under way, or the first of a new one: true while parts are left.
    bool bringPartUpToDate();

    // The play count every count label shows.
    std::int32_t shownCount() const { return shownCount_; }

    // New rows added to the list in one part.
    static constexpr std::int32_t RowsPerPart = 1024;

private:
    bool bringNextPartUpToDate();

    Host &host_;
    const Recording &recording_;
    std::int32_t shownCount_ = 0;
    // The next part, from 0 (the caption and the count of plays), and the count labels' texts
    // that the refresh under way shows.
    int nextPart_ = 0;
    // A whole refresh came between two parts of one (from an event handled between them).
    bool partsOvertaken_ = false;
    std::int32_t countingTo_ = 0;
    Texts::CountTexts countTexts_;
};

} // namespace vantrel::ui
