/*
 * Describes exits of medicines as one TSaidaTipo value, which holds the tables, fields, stock
 * procedure and texts of this kind of exit, and hands it to the TfrmSaidaEstoque constructor. The
 * window built on it then sets just its own name, title and close caption.
 */
#include "USaidaMedicamentos.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QPushButton>

REGISTRA_CLASSE(TfrmSaidaMedicamentos);

// Filled by a lambda that is called on the spot, so each member is set by name and the finished
// value is still const.
const TSaidaTipo TfrmSaidaMedicamentos::Medicamentos = [] {
    TSaidaTipo t;
    t.Tipo = QStringLiteral("Medicamento");
    t.TabelaProduto = QStringLiteral("MEDIC");
    t.TabelaSaldo = QStringLiteral("EstMed");
    t.TabelaClasse = QStringLiteral("CLASS_MED");
    t.CampoClasse = QStringLiteral("CLASSE");
    t.CampoUnidade = QStringLiteral("UMED");
    t.Curto = QStringLiteral("med");
    t.Procedimento = QStringLiteral("pr_saidamed_mov_estmed");
    t.PalavraSaldo = QStringLiteral("medicamento");
    t.FalhaGravacao = QStringLiteral("Não foi possível gravar a saída de medicamentos. ");
    t.Retroativo = QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                  "lançamentos deste(s) medicamento(s) após a data informada.");
    t.ParamBematech = QStringLiteral("Bematech_Saida_Med");
    t.TituloRecibo = QStringLiteral("Saída de Medicamento");
    t.CabecalhoRecibo = QStringLiteral("Medicamento                    Validade  Lote      Quant");
    t.TituloComprovante = QStringLiteral("Comprovante de Saida de Medicamentos");
    t.NomePesquisa = QStringLiteral("Saidas");
    t.Medicamento = true;
    return t;
}();

TfrmSaidaMedicamentos::TfrmSaidaMedicamentos(QWidget* parent) : TfrmSaidaEstoque(Medicamentos, parent)
{
    // The base constructor has already run, so btnFechar exists here and these texts replace
    // earlier ones.
    setObjectName(QStringLiteral("frmSaidaMedicamentos"));
    setWindowTitle(QStringLiteral("Saida de Medicamentos"));
    btnFechar->setText(QStringLiteral("Fechar"));
}
