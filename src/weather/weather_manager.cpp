#include "weather/weather_manager.h"
