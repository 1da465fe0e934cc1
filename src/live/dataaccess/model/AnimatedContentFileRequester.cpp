#include "live/dataaccess/model/AnimatedContentFileRequester.h"

#include "live/progress/consts/ConvertMode.h"

AnimatedContentFileRequester::AnimatedContentFileRequester(QObject *parent) : ContentFileRequester(parent)
{
    m_convertMode = QLatin1String(ConvertMode::ANIMATED_MODE);
}
