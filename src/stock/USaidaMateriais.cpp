/*
 * Turns the shared stock exit window into its material variant purely through data: a constant
 * record of table names, procedure and texts goes to the base constructor, and no behaviour is
 * overridden here.
 */
#include "USaidaMateriais.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmSaidaMateriais);

// Filled by a lambda run once during static initialisation, which lets the record be const; a
// window built before that would copy empty names.
const TSaidaTipo TfrmSaidaMateriais::Materiais = [] {
    TSaidaTipo t;
    t.Tipo = QStringLiteral("Material");
    t.TabelaProduto = QStringLiteral("MATERIAL");
    t.TabelaSaldo = QStringLiteral("EstMat");
    t.TabelaClasse = QStringLiteral("CLASS_MATERIAL");
    t.CampoClasse = QStringLiteral("CLASSIF");
    t.CampoUnidade = QStringLiteral("UNMEDIDA");
    t.Curto = QStringLiteral("mat");
    t.Procedimento = QStringLiteral("pr_saidamat_mov_estmat");
    t.PalavraSaldo = QStringLiteral("material");
    t.FalhaGravacao = QStringLiteral("Não foi possível gravar a saída de material. ");
    t.Retroativo = QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                  "lançamentos destes materiais após a data informada.");
    t.ParamBematech = QStringLiteral("Bematech_Saida_Mat");
    t.TituloRecibo = QStringLiteral("Saída de Materiais");
    // The spacing is part of the layout: Validade and Lote each span ten characters, so a longer
    // word shifts the columns after it.
    t.CabecalhoRecibo = QStringLiteral("Material                        Validade  Lote      Quant");
    t.TituloComprovante = QStringLiteral("Comprovante de Saida de Materiais");
    t.NomePesquisa = QStringLiteral("Saidas de Materiais");
    // Must be set explicitly, because the struct defaults to true.
    t.Medicamento = false;
    return t;
}();

TfrmSaidaMateriais::TfrmSaidaMateriais(QWidget* parent) : TfrmSaidaEstoque(Materiais, parent)
{
    setObjectName(QStringLiteral("frmSaidaMateriais"));
    setWindowTitle(QStringLiteral("Saida de Materiais"));
}
