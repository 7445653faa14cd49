// The root of the text-mode browser, as far as the rest of the engine deals with it.
#pragma once

class ApplicationObject;
class PageObject;

// Null while no text-mode browser runs, which under the graphical front end is always.
inline ApplicationObject* CurrentApplication = nullptr;

// Null when the current page has no live formset.
PageObject* ApplicationCurrentPage(ApplicationObject& application);

void ApplicationRequestRedraw(ApplicationObject& application);
// The same as after a change of page, for a dialog that has covered it.
void ApplicationRequestPageRedraw(ApplicationObject& application);
void ApplicationSetExitRequest(ApplicationObject& application, bool exit);

// Ends the edit of the selected control in the current page's main frame, if one is under way.
void ApplicationDeactivateControl(ApplicationObject& application);

void ApplicationDestroy(ApplicationObject* application);
