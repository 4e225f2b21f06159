#include "invoices/SaveProgressIndicator.h"

#include "platform/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace velmora {

SaveProgressIndicator::SaveProgressIndicator(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

bool SaveProgressIndicator::UpdateProgress(double fraction)
{
    // A report beyond the ends (or no number at all) must not push the bar
    // out of its range.
    if (!std::isfinite(fraction))
        fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    setValue(int(std::lround(fraction * double(maximum()))));
    repaint();
    return false;
}

void SaveProgressIndicator::ErrorOccurred(const QString &message)
{
    Dialogs::current().message(message);
}

void SaveProgressIndicator::Progress(int percent)
{
    UpdateProgress(percent / 100.0);
}

void SaveProgressIndicator::Error(const QString &message)
{
    ErrorOccurred(message);
}

} // namespace velmora
