#pragma once

class WhiteboardModel;

/// The whiteboard tab at a tab index of the presenter area (-1: the current tab); none when the
/// index holds no whiteboard or is no whole number.
WhiteboardModel *whiteboardAt(double panel);
