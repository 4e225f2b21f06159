#pragma once
// Today's date and the time, fixed in tests.

#include <QDate>
#include <QDateTime>

namespace velmora {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }

    static Clock &current();
    // Installs another clock (tests); nullptr restores the system clock.
    static void install(Clock *clock);
};

} // namespace velmora
