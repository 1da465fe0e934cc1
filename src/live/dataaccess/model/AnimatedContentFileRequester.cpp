#include "live/dataaccess/model/AnimatedContentFileRequester.h"

#include "live/progress/consts/ConvertMode.h"

AnimatedContentFileRequester::AnimatedContentFileRequester(QObject *parent) : ContentFileRequester(parent)
{
    m_convertMode = ConvertMode::ANIMATED_MODE;
}
