#pragma once

#include "core/framework/FrontController.h"

/// The note's front controller: "NOTE_CHANGED" and "RECEIVE_NOTE".
class NoteControl : public FrontController
{
    Q_OBJECT
public:
    explicit NoteControl(QObject *parent = nullptr);
};
