#include "UContagemEsus.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UffmRelatorio.h"
#include "URelCadastro.h"
#include "URelComum.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "fCustomBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

namespace ContagemEsus {

QString S(const char* t) { return QString::fromUtf8(t); }

QButtonGroup* Radios(QWidget* dono, QGroupBox*& caixa, const QString& titulo, const QStringList& itens, const char* nome,
                     int colunas)
{
    caixa = new QGroupBox(titulo, dono);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        b->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        b->setAccessibleName(itens[i]);
        g->addButton(b, i);
        l->addWidget(b, i / colunas, i % colunas);
    }
    g->button(0)->setChecked(true);
    return g;
}

QGroupBox* Periodo(QWidget* dono, const QString& titulo, TDateEdit*& inicial, TDateEdit*& final)
{
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    inicial = new TDateEdit(caixa);
    inicial->setObjectName(QStringLiteral("dteDataInicial"));
    final = new TDateEdit(caixa);
    final->setObjectName(QStringLiteral("dteDataFinal"));
    auto* l1 = new QLabel(QStringLiteral("Data Inicial:"), caixa);
    l1->setBuddy(inicial);
    auto* l2 = new QLabel(QStringLiteral("Data Final:"), caixa);
    l2->setBuddy(final);
    l->addWidget(l1);
    l->addWidget(inicial);
    l->addWidget(l2);
    l->addWidget(final);
    return caixa;
}

QCheckBox* Marcada(QWidget* dono, QLayout* l, const QString& texto, const char* nome)
{
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    l->addWidget(c);
    return c;
}

bool Consulta(const std::function<bool(QString&, QVariantList&)>& monta, const QString& tela,
              QVector<QVariantList>& linhas, bool* recusado)
{
    QString sql;
    QVariantList params;
    const bool ok = monta(sql, params);
    if (recusado) *recusado = !ok;
    if (!ok) return false;
    RegistraComando(sql, tela);
    linhas = dmConexao->SQLConexao.select(sql, params);
    return true;
}

void FiltroUnidade(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Unidades");
    f.sql = QStringLiteral("select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan");
    f.campoNome = QStringLiteral("NFan");
    f.tituloNome = QStringLiteral("Nome da UPS");
    f.larguraNome = 270;
    RelCadastro::CriaFiltro(pai, g, linha, f, "chkUnid", QStringLiteral("Unidade:"), "edtUnidade", "btnPesqUnid");
}

void FiltroProfissional(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Servidores");
    f.sql = QStringLiteral("Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e "
                           "on e.codfunc = f.cod order by f.nome");
    f.tituloNome = QStringLiteral("Servidores");
    RelCadastro::CriaFiltro(pai, g, linha, f, "chkProfissional", QStringLiteral("Profissional:"), "edtProfissional",
                            "btnPesqProfissional");
}

QString SimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

void Aviso(const QString& texto) { Dialogs::message(TMsgIcon::Warning, S("Validação"), texto); }

QString ListaDoFiltro(const RelCadastro::TFiltroLista& f, const QString& nomeFiltro, bool& ok)
{
    if (!f.check || !f.check->isChecked() || !f.edit || f.edit->text().trimmed().isEmpty()) return QString();
    static const QRegularExpression codigos(
        QStringLiteral("^\\s*\\d+(\\s*-\\s*\\d+)?(\\s*,\\s*(\\d+(\\s*-\\s*\\d+)?)?)*\\s*$"));
    const QString texto = f.edit->text();
    if (!codigos.match(texto).hasMatch()) {
        Aviso(S("O filtro \"") + nomeFiltro
              + S("\" aceita apenas códigos separados por vírgula ou faixas de códigos (ex.: 1,3,5-8)."));
        f.edit->setFocus();
        ok = false;
        return QString();
    }
    return texto;
}

QString Condicao(const QString& campo, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return RelComum::Lista(campo, lista, params);
}

QString MoraNaMicroarea(const QString& pessoa, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return QStringLiteral(" and exists (select 1 from familia2 f2 "
                          "inner join domicilio_familia df on df.cod_familia = f2.codfamilia "
                          "inner join domicilio d on d.cod = df.cod_domicilio where f2.codpessoa = ")
        + pessoa + Condicao(QStringLiteral("d.cod_microarea"), lista, params) + QLatin1Char(')');
}

bool Menor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        bool na = false, nb = false;
        const qlonglong ia = a.toLongLong(&na), ib = b.toLongLong(&nb);
        if (na && nb) return ia < ib;
    }
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

QString Texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

void OrdenaEAgrupa(QVector<QVariantList>& linhas, const TGrupoContagem& g, int ordem)
{
    // A group with a code is one code: two units (or professionals) of the
    // same name stay apart, each with its own rows and count.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList& a, const QVariantList& b) {
        if (g.chave >= 0) {
            if (Menor(a.value(g.chave), b.value(g.chave))) return true;
            if (Menor(b.value(g.chave), a.value(g.chave))) return false;
            if (g.codigo >= 0) {
                if (Menor(a.value(g.codigo), b.value(g.codigo))) return true;
                if (Menor(b.value(g.codigo), a.value(g.codigo))) return false;
            }
        }
        return Menor(a.value(ordem), b.value(ordem));
    });
    for (QVariantList& l : linhas) {
        QString cab;
        if (g.chave >= 0) {
            cab = S(g.rotulo);
            if (g.codigo >= 0) cab += Texto(l.value(g.codigo)) + QStringLiteral(" - ");
            cab += Texto(l.value(g.nome));
        }
        QVariant grupo = QVariant(0);
        if (g.chave >= 0)
            grupo = g.codigo >= 0 ? QVariant(Texto(l.value(g.chave)) + QChar(0x1f) + Texto(l.value(g.codigo))) : l.value(g.chave);
        l << grupo << cab;
    }
}

void RegistraComando(const QString& sql, const QString& tela)
{
    try {
        TFuncaoConfig::GravaComandoSQL(sql, tela);
    } catch (const std::exception& e) {
        TfrmCustomBase::RegistraErro(S("Registro do comando do relatório ") + tela, &e);
    }
}

TClientDataSet* Prefeitura(QObject* dono)
{
    auto* p = new TClientDataSet(dono, QStringLiteral("sdsPrefeitura"));
    if (dmConexao) p->SetConnection(&dmConexao->SQLConexao);
    p->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                    "left join CONFIG c on 1 = 1");
    return p;
}

void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, const QStringList& campos, const QVector<QVariantList>& linhas)
{
    TParamsRelatorio rel(&frame->frxReport, prefeitura, titulo);
    rel.Periodo = S("Período: ") + inicial->text() + S(" até ") + final->text();
    rel.Zebrado = true;
    TListReportSource fonte(campos, linhas);
    try {
        frame->ImprimeRelatorio(&rel, &fonte);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    }
    if (prefeitura->Active()) prefeitura->Close();
}

} // namespace ContagemEsus
