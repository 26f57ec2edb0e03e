#pragma once
// What a property page does once it has changed something that Cancel cannot take back:
// the sheet's OK button reads "Close" and its Cancel button is disabled.
class wxWindow;

void CancelToClose(wxWindow* page);
