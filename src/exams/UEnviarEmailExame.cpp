/*
 * Supplies the default factory, whose notice object ignores what it is given; the static is
 * returned by reference, so assigning to it changes the notices made later.
 */
#include "UEnviarEmailExame.h"

namespace {
class TEnviarEmailNulo : public IEnviarEmail {
public:
    void SetPaciente(const QString&) override {}
    void SetMedico(const QString&) override {}
    void SetUnidade(const QString&) override {}
    void SetSolicitacao(const QDate&) override {}
    void ShowModal() override {}
};
} // namespace

TFabricaEnviarEmail& FabricaEnviarEmail()
{
    static TFabricaEnviarEmail fabrica = [] { return std::unique_ptr<IEnviarEmail>(new TEnviarEmailNulo); };
    return fabrica;
}
