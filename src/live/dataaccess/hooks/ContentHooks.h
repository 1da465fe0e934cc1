#pragma once

class IPresenterContent;

/// What the content files reach above server access: the presenter area's side, installed by it
/// (not owned). Without one, choosing content does nothing but log.
class ContentHooks
{
public:
    static void setPresenter(IPresenterContent *presenter);
    static IPresenterContent *presenter();
};
