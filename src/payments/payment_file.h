// The payment file of the additional payment schedule: the file-name screen with its
// not-found choices, and loading, creating and saving the open file. The file is held
// in memory while the function runs; every write puts a complete new file in place.
#pragma once

#include <string>

namespace orv {

// The open file's name: at most eight entered characters and ".PMT".
extern std::string PaymentFileName;

enum class FileChoice { Loaded, Create, MainMenu };

// The file-name screen: loads an existing file, or gives the user's choice to create
// one or to go back to the menu.
FileChoice ChoosePaymentFile();
// Reads the file named PaymentFileName into the loan state. False (after the message
// that says why) when its terms cannot be used.
bool LoadPaymentFile();
// Creates the file for the prepared loan terms; never over an existing file.
void CreatePaymentFile();
// Writes the additional payments and the resume position of the editor row that had
// the cursor.
void SavePaymentFile(int currentPayment);
// Writes the report title into records 4 to 7 and keeps it as the file's title.
void WritePaymentTitle(const std::string& title);
void ClosePaymentFile();

}  // namespace orv
