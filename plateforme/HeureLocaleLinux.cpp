/*
 * Builds the local time from clock_gettime and localtime_r, taking the offset from UTC from
 * tm_gmtoff.
 */
#include "plateforme/HeureLocale.h"

#include <ctime>

QDateTime HeureLocale() {
    timespec maintenant{};
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    tm local{};
    ::localtime_r(&maintenant.tv_sec, &local);
    // tm counts years from 1900 and months from 0; nanoseconds are cut to milliseconds, so
    // 123999999 ns gives 123 ms.
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec,
                           static_cast<int>(maintenant.tv_nsec / 1000000)),
                     Qt::OffsetFromUTC, static_cast<int>(local.tm_gmtoff));
}
