/*
 * Keeps the typed name and URL of one new channel and passes both through radioCheckChannelInput()
 * afresh in submit() and again in accepted(), so no verdict is stored that a later edit could
 * outdate.
 */
#include "orvia_one/features/radio/bloc/radio_add_channel_form.h"

#include "ui_kit/toast_bloc.h"

namespace orvia {

RadioAddChannelForm::RadioAddChannelForm(ToastBloc *toasts, QObject *parent)
    : QObject(parent), m_toasts(toasts)
{ }

RadioAddChannelForm::~RadioAddChannelForm() = default;

void RadioAddChannelForm::editName(const QString &text)
{
    // Setting the text already held emits nothing, so a field bound to it does not set off a loop
    // of changes.
    if (text == m_name)
        return;
    m_name = text;
    Q_EMIT changed();
}

void RadioAddChannelForm::editUrl(const QString &text)
{
    if (text == m_url)
        return;
    m_url = text;
    Q_EMIT changed();
}

bool RadioAddChannelForm::submit()
{
    const RadioChannelInput input = radioCheckChannelInput(m_name, m_url);
    if (!input.accepted() && m_toasts)
        m_toasts->showKey(input.refusal);
    return input.accepted();
}

std::optional<RadioChannelInput> RadioAddChannelForm::accepted() const
{
    RadioChannelInput input = radioCheckChannelInput(m_name, m_url);
    if (!input.accepted())
        return std::nullopt;
    return input;
}

} // namespace orvia

#include "moc_radio_add_channel_form.cpp"
