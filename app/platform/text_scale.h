#pragma once

namespace text_scale {

// The platform's text scale factor ("make text bigger"); 1.0 where there is no such setting.
double plataforma();

// The factor the app draws with: the platform's, kept between 0.9 and 1.15.
double acotada(double plataforma);

} // namespace text_scale
