#pragma once
// Loading the contracts (content/contracts/<chain>.json) and the contracts handler's settings
// (content/contracts_handler.json) into a catalogue whose levels and regions are loaded. Throws ContentError
// naming file, field and cause; refuses what the game could only divide by zero on or walk round in circles.
class ContentCatalogue;

void readContracts(ContentCatalogue& catalogue);
void readContractRules(ContentCatalogue& catalogue);
