#pragma once

#include "core/framework/FrontController.h"

/// The note's front controller; its commands come with the shared note.
class NoteControl : public FrontController
{
    Q_OBJECT
public:
    explicit NoteControl(QObject *parent = nullptr);
};
