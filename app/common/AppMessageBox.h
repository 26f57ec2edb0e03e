#pragma once
// The program's one way of telling or asking the user something in a message box. Tests
// install an answerer, which then receives the text and the style instead of the user.
#include <functional>
#include <string>

class wxWindow;

// Shows the text in a box titled with the program's name, with the wx message box style
// (wxOK, wxYES_NO, wxICON_QUESTION, ...). The answer: wxOK, wxYES, wxNO or wxCANCEL; a
// question of Yes and No without Cancel is always answered Yes or No.
int AppMessageBox(const std::string& text, long style, wxWindow* parent = nullptr);
// The same with a message of the program's string table.
int AppMessageBoxId(unsigned stringId, long style, wxWindow* parent = nullptr);

// Replaces the user: every message box is answered by this instead, until it is reset
// with an empty function.
using MessageBoxAnswerer = std::function<int(const std::string& text, long style)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
