/* The FreeType modules of the browser build: the message boxes' font is a
   TrueType font, drawn anti-aliased; nothing else is ever opened. */
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
