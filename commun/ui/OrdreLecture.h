#pragma once
// The Tab order of a page as its reader reads it: bands from top to bottom, and within a band
// that splits into columns, each column from left to right, read whole before the next.
#include <QList>
#include <QRect>

class QWidget;

// The order in which to read `places` (indexes into it): a cut across the whole set where no
// place crosses it, rows first, then columns; places that no cut separates, by top then left.
QList<int> OrdreDeLecture(const QList<QRect>& places);

// Sets the Tab order of the controls under `racine` (a panel counts as one place, its own
// controls ordered inside it; a hidden panel comes after the rest), following `avant` and
// returns the last control ordered, for the next call.
QWidget* OrdonnerTabulation(QWidget* racine, QWidget* avant = nullptr);
