#include "UCadClasses.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"

#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmCadClasses);

TfrmCadClasses::TfrmCadClasses(QWidget* parent)
    : TfrmCadCatalogoTr(parent, QStringLiteral("cdsClasses"),
                        {"TRCLASSES", {"TRITENS", "TRCLASSES", "Impossivel excluir, classe consta em cadastro de itens."}, true, false,
                         false})
{
    setObjectName(QStringLiteral("frmCadClasses"));
    setWindowTitle(QStringLiteral("Cadastro de Classes"));
    cdsClasses = cdsCadastro;
    cdsClasses->CommandText = QStringLiteral("select COD, DESCRICAO from TRCLASSES order by COD");
    dbedtNome->setMaxLength(100);
    BtnCancelar = btnCancelar;
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setText(QStringLiteral("Cancelar"));
}

// A new class may not take the name of another; renaming one to it is accepted.
bool TfrmCadClasses::ValidaGravacao()
{
    if (cdsClasses->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição da classe deve ser preenchida"), dbedtNome);
        return false;
    }
    if (DescricaoDuplicada()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Classe de Transporte já cadastrada"), dbedtNome);
        return false;
    }
    return true;
}

QString TfrmCadClasses::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição da Classe"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Classe"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select COD as Cod, DESCRICAO as Nome from TRCLASSES order by DESCRICAO"), false);
}
