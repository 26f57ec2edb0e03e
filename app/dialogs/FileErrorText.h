#pragma once
// The cause of a failed file operation in the user's terms: one sentence for the error
// the system gave ("You do not have permission to write there.", "The disk is full.").
#include <string>
#include <system_error>

std::string FileErrorText(const std::error_code& error);
