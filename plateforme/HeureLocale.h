#pragma once
// The time now, as the system tells it.
#include <QDateTime>

// Now, to the millisecond, in local time with its offset from UTC. It follows daylight saving
// without reading the zone file again at every call, as QDateTime::currentDateTime does.
QDateTime HeureLocale();
