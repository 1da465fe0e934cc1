/*
 * Returns the English media captions and messages, one fixed text per method. The texts are built
 * into the program as string literals and depend on no state, so the methods can be called in any
 * order. The same wording stands in the English column of kRows in IMediaLanguage.cpp, so a text
 * edited in one place only will differ from the other.
 */
#include "media/lang/EnglishMedia.h"

QString EnglishMedia::TO_PUBLISH() const
{
    return QStringLiteral("Publish Media");
}

QString EnglishMedia::PUBLISH_AUDIO() const
{
    return QStringLiteral("Publish Microphone");
}

QString EnglishMedia::PUBLISH_VIDEO() const
{
    return QStringLiteral("Publish Camera");
}

QString EnglishMedia::CAM_NOT_FOUND() const
{
    return QStringLiteral("Camera not found, check camera connection and try again");
}

QString EnglishMedia::MIC_NOT_FOUND() const
{
    return QStringLiteral("Microphone not found, check microphone connection and try again");
}

QString EnglishMedia::PUBLISH_FAILED() const
{
    return QStringLiteral("Publish Error");
}

QString EnglishMedia::STOP_PUBLISH() const
{
    return QStringLiteral("Stop Publish");
}

QString EnglishMedia::RECEIVE_VIDEO() const
{
    return QStringLiteral("Receive Video");
}

QString EnglishMedia::STOP_RECEIVE_VIDEO() const
{
    return QStringLiteral("Stop playing");
}

QString EnglishMedia::TERIBUN() const
{
    return QStringLiteral("Teacher Media");
}

QString EnglishMedia::PUBLISH_HINT() const
{
    return QStringLiteral("Click the button below to publish media");
}

QString EnglishMedia::SELECT_MIC() const
{
    return QStringLiteral("Select Microphone");
}

QString EnglishMedia::SELECT_CAM() const
{
    return QStringLiteral("Select Camera");
}

QString EnglishMedia::MIC_VOLUME() const
{
    return QStringLiteral("Microphone Volume");
}

QString EnglishMedia::MIC_LOOPBACK() const
{
    return QStringLiteral("Microphone Loopback");
}

QString EnglishMedia::CAM_QUALITY() const
{
    return QStringLiteral("Camera Quality");
}

QString EnglishMedia::NO_MIC() const
{
    return QStringLiteral("No microphone found");
}

QString EnglishMedia::NO_CAM() const
{
    return QStringLiteral("No camera found");
}

// The height and frame rate repeat CameraDelegate::preset(0), 360x240 at 12 fps, and the next
// three texts do the same for presets 1 to 3. They are plain text, so a changed preset needs its
// caption changed by hand.
QString EnglishMedia::LOW_QUALITY() const
{
    return QStringLiteral("Low Quality: 240p,12fps,128Kbps");
}

QString EnglishMedia::MEDIUM_QUALITY() const
{
    return QStringLiteral("Medium Quality: 360p,16fps,512Kbps");
}

QString EnglishMedia::HIGH_QUALITY() const
{
    return QStringLiteral("High Quality: 480p ,24fps,1Mbps");
}

QString EnglishMedia::HD_QUALITY() const
{
    return QStringLiteral("High Definition (HD): 720p ,30fps,2Mbps");
}

// The literal starts with a space because the name goes directly in front of it: "Sara" gives
// "Sara is not publishing media".
QString EnglishMedia::NO_PUPLISH(const QString &name) const
{
    return name + QStringLiteral(" is not publishing media");
}
