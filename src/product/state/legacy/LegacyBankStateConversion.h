#pragma once

namespace lullspan
{

class ServiceProvider;
class ValueTreeAccessor;
struct LegacyBankState;

/** The converter of the plug-in state's "Legacy" document version: appends
    to the accessor's tree the nodes of document version "1" for the bank
    record and metadata texts of the legacy state (see
    appendLegacyProgramNodes). Does nothing for a missing state or a bank
    shorter than a bank record. */
void convertLegacyBankState (const LegacyBankState* state, ValueTreeAccessor& accessor, ServiceProvider* provider);

} // namespace lullspan
