#include "pointsets/message_stream.h"

// Defined from 5 down to 0 so that they are built in that order and
// destroyed in the reverse one.
MessageStream messageStream5(true, true);
MessageStream messageStream4(true, true);
MessageStream messageStream3(true, true);
MessageStream messageStream2(false, true);
MessageStream messageStream1(false, true);
MessageStream messageStream0(false, false);
