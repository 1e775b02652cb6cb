#pragma once

#include "dwf/package/reader/XMLCallback.h"
#include "dwfcore/InputStream.h"
#include "platform/source_location.h"

namespace DWFModel {

/// The models are freed and written recursively, so a document may not nest deeper than this.
inline constexpr int kMaxElementNesting = 1000;

/// How many times as long as it is a document may become through the entities that it declares.
inline constexpr int kMaxEntityExpansion = 4;

enum class CharacterData { Deliver, Skip };

/// Reads `document` in blocks and tells `callback` of every complete tag in it, in time
/// proportional to its length on every build of Expat, even one that scans a long token anew for
/// every block.
///
/// A document that is empty or cut off is no error. One that is malformed or exceeds a limit above
/// is a `DWFIOException` such as "mismatched tag [line: 1]"; when the parser runs out of memory, it
/// is a `DWFMemoryException`. What the stream or the callback throws ends the parse and passes on
/// unchanged.
///
/// Its own failures name the operation that called it.
void parseDocument(DWFCore::DWFInputStream& document, DWFXMLCallback& callback,
                   CharacterData characterData = CharacterData::Deliver,
                   platform::SourceLocation place = platform::SourceLocation::current());

}  // namespace DWFModel
