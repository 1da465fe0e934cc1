import Ozo.Core

// Holds the presenter area's place until the area has its own view.
PlaceholderView {}
