#include "note/control/NoteControl.h"

NoteControl::NoteControl(QObject *parent) : FrontController(parent) {}
