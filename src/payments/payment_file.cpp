/*
 * Asks for the name of a payment file, loads it when it exists, and afterwards carries changes
 * from memory back to disk. ChoosePaymentFile comes first and sets PaymentFileName, which loading,
 * creating and saving all read. Loading or creating fills FileImage; SavePaymentFile and
 * WritePaymentTitle then patch that image and write it out whole, so they need one of the two to
 * have run before. ClosePaymentFile ends the sequence by dropping the image and the lock.
 */
#include "payments/payment_file.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/record_file.h"
#include "kit/screen.h"
#include "loan/payment_file_state.h"
#include "payments/payment_checks.h"
#include "reports/report_setup.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/popup.h"
#include "shell/screen_text.h"

namespace orv {

// While the name form runs, the field check puts the raw entry here, trailing blanks included; the
// extension is added once the form is accepted.
std::string PaymentFileName;

namespace {
constexpr int NameLength = 8;

// The open file's contents, as last written or read, and its lock: no other ORVANTIS
// opens the file while this one has it open.
std::vector<std::uint8_t> FileImage;
kit::FileLock FileHeld;

// Why an existing file is not opened, in the message window; "" when it is.
std::string RefusalOfOpen(kit::WholeFileOpen opened) {
  // An empty result lets LoadPaymentFile go on to decode, so a new kind of failure needs its own
  // case here or it passes as opened.
  switch (opened) {
    case kit::WholeFileOpen::InUse:
      return PaymentFileName + " is open in another ORVANTIS .... Try again later!";
    case kit::WholeFileOpen::TooLarge:
      return PaymentFileName + " is " + PaymentFileTooLarge;
    case kit::WholeFileOpen::ForeignLink:
      return PaymentFileName + " is a link owned by another user .... Try again!";
    default:
      return "";
  }
}

const FieldSpec NameField[] = {
    {.row = 17,
     .col = 54,
     .validator = Check::PaymentFileName,
     .helpTopic = 14,
     .upField = 1,
     .downField = 1,
     .length = NameLength,
     .decimals = 0,
     .kind = FieldKind::Upper},
};

const ScreenText NameScreen[] = {
    {5, 27, "Additional Payment Schedule", &ColTitle},
    {7, 10, "The initial mortgage information  and the additional payments", &ColLabel},
    {8, 10, "are stored on the  current directory  in a file named by you.", &ColLabel},
    {9, 10, "You can have  as many  different additional  payment files as", &ColLabel},
    {10, 10, "your  storage device will allow.  You will be allowed  to set", &ColLabel},
    {11, 10, "up the initial information just  ONCE  so wait until you have", &ColLabel},
    {12, 10, "all the required information available to be saved.  ORVANTIS", &ColLabel},
    {13, 10, "will append the extension .PMT on the filename so there is no", &ColLabel},
    {14, 10, "need to enter any extension.........", &ColLabel},
    {17, 19, "Enter the desired filename ......", &ColText},
    {17, 53, "[        ]", &ColLabel},
    {21, 22, "Esc", &ColTitle},
    {21, 26, "will return you to the main menu.", &ColText},
};

// Row 1 leaves columns 5 to 16 free for the name, which has at most 12 characters with its
// extension.
const ScreenText NotFoundTexts[] = {
    {1, 18, "not found", &ColNotice}, {2, 7, "Do you wish to ...", &ColNotice},
    {4, 5, "1", &ColMessage},         {4, 7, "- Create a NEW file!", &ColNotice},
    {5, 5, "2", &ColMessage},         {5, 7, "- Try another filename", &ColNotice},
    {7, 3, "Esc", &ColMessage},       {7, 7, "- Return to main menu", &ColNotice},
};

// Runs the name form; false when left with Esc.
bool AskFileName() {
  InstallPaymentChecks();
  DefineBlankFields(NameField);
  FieldValidity = std::string(20, 'Y');
  kit::ClearWindow();
  DrawHeader();
  DrawTexts(NameScreen);
  kit::SetCursorShape(kit::CursorShape::Underline);
  PaymentFileName = std::string(12, ' ');
  if (!RunForm(1, 1, 1, ColEntryFg, ColEntryBg)) return false;
  const std::string& text = FieldTable[1].Text;
  // "LOAN1   " has its last nonblank at index 4, so five characters are kept and the name becomes
  // "LOAN1.PMT". The field check refuses an all-blank entry, which would leave the bare extension.
  PaymentFileName = text.substr(0, text.find_last_not_of(' ') + 1) + ".PMT";
  return true;
}

// The not-found window: 1 creates, 2 asks again, Esc leaves.
enum class NotFoundAnswer { Create, TryAgain, MainMenu };

// The answer a key gives; every other key, and any extended key, is passed over.
std::optional<NotFoundAnswer> AnswerOfKey(std::uint8_t key) {
  // The flag describes the key read last, so this must run directly after ReadKeyCode.
  if (!kit::KeyIsPlain) return std::nullopt;
  switch (key) {
    case kit::KeyEsc:
      return NotFoundAnswer::MainMenu;
    case '1':
      return NotFoundAnswer::Create;
    case '2':
      return NotFoundAnswer::TryAgain;
    default:
      return std::nullopt;
  }
}

NotFoundAnswer AskWhenNotFound() {
  kit::Bell();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  ShowPopup(OpenPopup);
  kit::WriteAt(1, 5, PaymentFileName, ColMessage);
  DrawTexts(NotFoundTexts);
  // Stays empty until a key counts as an answer, so the dereference at the end always finds a
  // value.
  std::optional<NotFoundAnswer> answer;
  while (!answer) answer = AnswerOfKey(kit::ReadKeyCode());
  RemovePopup(OpenPopup);
  return *answer;
}
}  // namespace

FileChoice ChoosePaymentFile() {
  ClosePaymentFile();  // none is open yet (nor left open by a run that ended elsewhere)
  for (;;) {
    if (!AskFileName()) return FileChoice::MainMenu;
    if (kit::FileExists(PaymentFileName)) {
      if (LoadPaymentFile()) return FileChoice::Loaded;
      // The failed load has already shown its message and closed the file, so just the name is
      // asked again.
      continue;
    }
    switch (AskWhenNotFound()) {
      case NotFoundAnswer::Create:
        // Nothing is on disk yet: the caller creates the file after the loan terms are entered,
        // and Esc in that form leaves no file behind.
        return FileChoice::Create;
      case NotFoundAnswer::MainMenu:
        return FileChoice::MainMenu;
      case NotFoundAnswer::TryAgain:
        // Leaves the switch alone; the endless loop then shows the name form again.
        break;
    }
  }
}

bool LoadPaymentFile() {
  PostMessage(Msg::LoadingFile);
  const std::string refusal =
      RefusalOfOpen(kit::OpenWholeFile(PaymentFileName, MaxPaymentFileBytes, FileHeld, FileImage));
  // Decoding is tried on an opened file only. Its nonzero result is a message number, while a
  // refused open has its own text, which takes precedence below.
  int refused = refusal.empty() ? DecodePaymentFile(FileImage) : 0;
  RemoveWindow();
  if (refusal.empty() && refused == 0) {
    ReportTitle = KeptPaymentTitle;
    return true;
  }
  // Gives up the lock and the image before the message, so a refused file is not held while the
  // user picks another.
  ClosePaymentFile();
  if (!refusal.empty())
    ShowTextMessage(refusal);
  else
    ShowMessage(refused);
  return false;
}

void CreatePaymentFile() {
  // The new image stays in memory as the base that later saves patch.
  FileImage = EncodeNewPaymentFile();
  kit::CreateWholeFile(PaymentFileName, FileImage, &FileHeld);
}

void SavePaymentFile(int currentPayment) {
  StorePaymentChanges(FileImage, currentPayment);
  kit::ReplaceWholeFile(PaymentFileName, FileImage, &FileHeld);
}

void WritePaymentTitle(const std::string& title) {
  StorePaymentTitle(FileImage, title);
  kit::ReplaceWholeFile(PaymentFileName, FileImage, &FileHeld);
  KeptPaymentTitle = title;
  // Cuts or pads the kept title to the fixed length, matching the blank title a new file starts
  // with.
  KeptPaymentTitle.resize(PaymentTitleLength, ' ');
}

void ClosePaymentFile() {
  FileImage.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory back too.
  FileImage.shrink_to_fit();
  FileHeld.Release();
}

}  // namespace orv
