import Ozo.Core

// Holds the chat's place until the area has its own view.
PlaceholderView {}
