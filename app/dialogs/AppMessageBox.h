#pragma once
// The program's one way of telling or asking the user something in a message box. Tests
// install an answerer, which then receives the text and the style instead of the user.
#include <cstddef>
#include <functional>
#include <string>

class wxWindow;

// Shows the text in a box titled with the program's name, with the wx message box style
// (wxOK, wxYES_NO, wxICON_QUESTION, ...). The answer: wxOK, wxYES, wxNO or wxCANCEL; a
// question of Yes and No without Cancel is always answered Yes or No.
int AppMessageBox(const std::string& text, long style, wxWindow* parent = nullptr);
// The same with a message of the program's string table.
int AppMessageBoxId(unsigned stringId, long style, wxWindow* parent = nullptr);

// The text as a box shows it, so that the box and its buttons fit on the screen: a line
// of more than kMessageLongestLine characters keeps its start and its end with an ellipsis
// between (a name or path a user typed may be megabytes long), and a text of more than
// kMessageMostLines lines keeps its first and last lines with an ellipsis line between.
constexpr std::size_t kMessageLongestLine = 160;
constexpr std::size_t kMessageMostLines = 30;
std::string MessageBoxText(const std::string& text);

// Replaces the user: every message box is answered by this instead, until it is reset
// with an empty function.
using MessageBoxAnswerer = std::function<int(const std::string& text, long style)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
