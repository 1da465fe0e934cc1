#pragma once

#include "core/framework/FrontController.h"

/// The media area's front controller: "publish_stream" and "stop_stream".
class MediaControl : public FrontController
{
    Q_OBJECT
public:
    explicit MediaControl(QObject *parent = nullptr);
};
