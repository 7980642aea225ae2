#pragma once

#include "fakes/test_ca.h"

namespace orvia::test {

// The web engine takes the roots of its user's NSS database ($HOME/.pki/nssdb), not the app's
// or the fakes'. A program whose tests show the loopback fakes' pages over TLS calls
// trustTestCaInWebEngine() once, before the engine starts (before the application object): it
// points HOME at a folder of the program's own and makes the database there, with
// webEngineCa() as a trusted root, using NSS's certutil. The pages then load with no certificate
// error to answer. When certutil is missing or fails it says why and returns false: the pages'
// certificates are then untrusted and the tests' views must take them.
bool trustTestCaInWebEngine();

// Whether trustTestCaInWebEngine() put webEngineCa() into the engine's database.
[[nodiscard]] bool webEngineTrustsTestCa();

// The CA of the pages the tests show in the web engine: one for the program, made on first use.
[[nodiscard]] const TestCa &webEngineCa();

} // namespace orvia::test
