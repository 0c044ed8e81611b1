// The Catalog dialog a cataloging run opens before it walks a volume: the
// Volume Name (written onto the disk as its label when it differs), an Alias
// Name to catalogue it under instead, the category of the run's new records
// and the archive types whose members are catalogued.
#pragma once

#include "cataloging/run_screen.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"

namespace vorn::cataloging {

// Runs the dialog over `values`. Start with both names blank shows
// "diskette must be named" and goes on; Alt-X, Alt-A and F5 are posted to
// `posted`. The values are changed unless the dialog ends with kCancel or
// kNotCreated; the Expand settings of ARJ and of no type are left alone.
CatalogDialogEnd RunCatalogDialog(kit::MessageForms& forms, kit::PostedCommand& posted,
                                  CatalogDialogValues& values);

}  // namespace vorn::cataloging
