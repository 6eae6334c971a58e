// Purchases off the phone: the desktop stands in for the host's payment helper.
// Every request is answered as the host's call-back would answer it, at a later frame:
//   ok     success for every purchase
//   error  failure for every purchase
//   ask    a small confirmation in the window naming the product, with OK and Cancel
// A script answers the purchase waiting with `pay ok` / `pay error` (the confirmation,
// if one shows, goes away).
#pragma once

#include <string>

namespace desktop {

enum class PayMode { Ok, Error, Ask };

// "ok", "error" or "ask"; false for anything else.
bool parsePayMode(const std::string& text, PayMode& mode);

// Makes the desktop the host of purchases for this process.
void installPayRelay(PayMode mode);

// Answers the purchase waiting for an answer; false with `error` set when none waits.
bool answerPurchase(bool ok, std::string& error);

// Answers the confirmation on screen as its cancel button would; false when none shows.
bool cancelPayConfirmation();

}  // namespace desktop
