// The records of the compiled setup data, and their binding to the formsets they were made from.
#pragma once

// Fills the empty tables from CompiledSetupData(). No page is live yet.
void CompiledTablesDecode();

// Makes the compiled pages live whose formsets are in FormSetPackages, and marks those as parsed.
// A formset that is not the one that was compiled is left for the parser, which then takes over
// the slots of its pages.
void CompiledPagesBind();
