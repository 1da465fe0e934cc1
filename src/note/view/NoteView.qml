import Ozo.Core

// Holds the shared note's place until the area has its own view.
PlaceholderView {}
