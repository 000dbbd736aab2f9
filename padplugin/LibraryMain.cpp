// Load and unload of the plug-in library.
