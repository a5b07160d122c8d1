// What screen readers are told of the window's own widgets: the title as text, linked pictures
// as links that can be pressed, and the text a frame shows where its picture is missing.
#pragma once

namespace qtbackend {

// Once, with the application.
void InstallAccessibleFactory();

}  // namespace qtbackend
