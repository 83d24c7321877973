// The booking confirmation offered to the patient by e-mail or SMS after an
// exam booking is saved: the booking window sets the patient, professional,
// unit and request date and shows it modally. Until the confirmation dialog
// is installed the call does nothing; tests put a recording one in place.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class IEnviarEmail {
public:
    virtual ~IEnviarEmail() = default;
    virtual void SetPaciente(const QString& paciente) = 0;
    virtual void SetMedico(const QString& medico) = 0;
    virtual void SetUnidade(const QString& unidade) = 0;
    virtual void SetSolicitacao(const QDate& solicitacao) = 0;
    virtual void ShowModal() = 0;
};

// Makes the dialog for one notice; the default makes one that does nothing.
using TFabricaEnviarEmail = std::function<std::unique_ptr<IEnviarEmail>()>;
TFabricaEnviarEmail& FabricaEnviarEmail();
