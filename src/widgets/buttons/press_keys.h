#pragma once

class QAbstractButton;
class QKeyEvent;

// Return and Enter press the focused button, as Space does. With Ctrl, Alt or Shift they are
// left to the window, and a held key presses once. Returns whether the key pressed the button.
bool pressOnEnter(QAbstractButton& button, const QKeyEvent& key);
